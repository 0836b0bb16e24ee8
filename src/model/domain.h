#pragma once
// Chief header of the tournament model.

#include "model/date_time.h"
#include "model/document_error.h"
#include "model/enums.h"
#include "model/names.h"
#include "model/random.h"
#include "model/records.h"
