#pragma once
// Chief header of the tournament engine: stateless operations that build and
// advance a Tournament in place. The operations live in the namespace
// arvelo::TournamentEngine, declared by one header per system or concern.

#include "engine/engine_error.h"
#include "model/domain.h"
