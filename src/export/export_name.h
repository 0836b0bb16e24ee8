#pragma once
// Names of exported files, shared by the CSV and the PDF export.

#include <string>
#include <string_view>

#include "model/date_time.h"

namespace arvelo {

// The tournament's name as a part of a file name that every file system
// takes: the characters < > : " / \ | ? * and control characters become "_",
// the name is cut to at most 100 characters (and 200 bytes of UTF-8) on a
// character boundary, and an empty name becomes "turnaj".
std::string safeExportName(std::string_view name);

// "2025-03-14_18-05": the minute of the export inside the file name.
std::string exportTimeStamp(const DateTime& moment);

}  // namespace arvelo
