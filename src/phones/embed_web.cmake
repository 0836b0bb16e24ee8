# Writes the phones' pages into a C++ source as byte arrays, so that the
# library serves them without any file beside the program.
# -DOUTPUT=<file.cpp> -DINPUTS=<file|file...>
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(arrays "")
set(rows "")
set(index 0)
foreach(input IN LISTS INPUTS)
    get_filename_component(name ${input} NAME)
    get_filename_component(extension ${input} LAST_EXT)
    if(extension STREQUAL ".html")
        set(type "text/html; charset=utf-8")
    elseif(extension STREQUAL ".js")
        set(type "text/javascript; charset=utf-8")
    elseif(extension STREQUAL ".css")
        set(type "text/css; charset=utf-8")
    else()
        set(type "application/octet-stream")
    endif()
    file(READ ${input} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const unsigned char file${index}[] = {${bytes}0x00};\n")
    string(APPEND rows "    {\"${name}\", \"${type}\", {reinterpret_cast<const char*>(file${index}), ${size}}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from src/phones/web by embed_web.cmake; do not edit.
#include \"phones/web_files.h\"

#include <algorithm>
#include <iterator>

namespace arvelo::phones {

namespace {
${arrays}
const WebFile files[] = {
${rows}};
}  // namespace

const WebFile* webFile(std::string_view name) {
    const auto found = std::find_if(std::begin(files), std::end(files), [name](const WebFile& f) { return f.name == name; });
    return found == std::end(files) ? nullptr : &*found;
}

}  // namespace arvelo::phones
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
