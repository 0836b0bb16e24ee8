#pragma once
// Chief header of the tournament engine: stateless operations that build and
// advance a Tournament in place. The operations live in the namespace
// arvelo::TournamentEngine, declared by one header per system or concern.

#include "engine/awards.h"
#include "engine/create.h"
#include "engine/double_elimination.h"
#include "engine/engine_error.h"
#include "engine/forfeits.h"
#include "engine/groups.h"
#include "engine/playoff.h"
#include "engine/results.h"
#include "engine/round_robin.h"
#include "engine/slot_feeders.h"
#include "engine/standings.h"
#include "engine/stations.h"
#include "engine/swiss.h"
#include "model/domain.h"
