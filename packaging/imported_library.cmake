# Declares an imported target for a library found by its header and its names.
# On Windows a DLL's import library makes a SHARED target that knows its DLL
# (found beside the lib folder, in bin/), so that $<TARGET_RUNTIME_DLLS> lists
# it and the install rule puts it beside the program; an UNKNOWN target would
# leave it out and the installed program would not start. Elsewhere, and for
# static libraries, the target stays UNKNOWN.
#
#   arvelo_import_library(<target> <cache variable prefix> HEADER <file> NAMES <name>... [HINTS <folder>...])
function(arvelo_import_library target prefix)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "HEADER" "NAMES;HINTS")
    find_path(${prefix}_INCLUDE_DIR ${arg_HEADER} HINTS ${arg_HINTS} REQUIRED)
    find_library(${prefix}_LIBRARY NAMES ${arg_NAMES} HINTS ${arg_HINTS} REQUIRED)
    set(library ${${prefix}_LIBRARY})
    set(dll "")
    if(WIN32)
        # vcpkg: lib/name.lib with bin/name.dll; MinGW: lib/libname.dll.a with
        # bin/libname.dll or, from libtool, bin/libname-<version>.dll.
        get_filename_component(folder ${library} DIRECTORY)
        get_filename_component(file ${library} NAME)
        string(REGEX REPLACE "(\\.dll\\.a|\\.lib)$" "" stem ${file})
        if(NOT stem STREQUAL file)
            file(GLOB dll LIST_DIRECTORIES false ${folder}/../bin/${stem}.dll ${folder}/../bin/${stem}-*.dll)
            list(SORT dll)
            list(LENGTH dll count)
            if(count GREATER 1)
                message(FATAL_ERROR "${target}: more than one DLL fits ${library}: ${dll}")
            endif()
        endif()
    endif()
    if(dll)
        add_library(${target} SHARED IMPORTED)
        get_filename_component(dll ${dll} REALPATH)
        set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${dll} IMPORTED_IMPLIB ${library})
    else()
        add_library(${target} UNKNOWN IMPORTED)
        set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${library})
    endif()
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${${prefix}_INCLUDE_DIR})
endfunction()
