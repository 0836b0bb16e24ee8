# Installation and the Debian package. The program and its data folder go
# to lib/arvelo-turnaje under the prefix; a desktop entry and the icon make it
# start from the desktop menu.
include(GNUInstallDirs)
if(WIN32)
    # One folder to copy or zip: the program, its DLLs and data/ side by side.
    set(ARVELO_INSTALL_DIR .)
else()
    set(ARVELO_INSTALL_DIR lib/arvelo-turnaje)
endif()

install(TARGETS arvelo_turnaje RUNTIME DESTINATION ${ARVELO_INSTALL_DIR})
install(TARGETS app LIBRARY DESTINATION ${ARVELO_INSTALL_DIR}/data RUNTIME DESTINATION ${ARVELO_INSTALL_DIR})
install(DIRECTORY ${ARVELO_DATA_DIR}/assets DESTINATION ${ARVELO_INSTALL_DIR}/data)

if(WIN32)
    # Only the DLLs that the program and its library load, not those of the
    # tests and benchmarks that share the build's bin folder. Every library
    # they link is a SHARED target where it is a DLL (imported_library.cmake),
    # so that this list is whole.
    install(CODE "
        foreach(dll IN ITEMS $<TARGET_RUNTIME_DLLS:app> $<TARGET_RUNTIME_DLLS:arvelo_turnaje>)
            file(INSTALL \"\${dll}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${ARVELO_INSTALL_DIR}\")
        endforeach()")
    if(MINGW)
        # GCC's C++ runtime, which its DLLs and ours load; a PC without the
        # compiler has none of them. (A compiler that links it statically has
        # none to give.)
        foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
                file(REAL_PATH ${path} path)
                install(FILES ${path} DESTINATION ${ARVELO_INSTALL_DIR})
            endif()
        endforeach()
    endif()
    return()
endif()

# The command in the search path, for the desktop entry and the terminal.
install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ../${ARVELO_INSTALL_DIR}/arvelo_turnaje
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/arvelo_turnaje\" SYMBOLIC)")

configure_file(${CMAKE_CURRENT_LIST_DIR}/arvelo-turnaje.desktop.in ${CMAKE_BINARY_DIR}/arvelo-turnaje.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/arvelo-turnaje.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/logo.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME arvelo-turnaje.png)

set(CPACK_PACKAGE_NAME arvelo-turnaje)
set(CPACK_PACKAGE_VENDOR "ARVELO")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Offline organiser of small sports tournaments")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ARVELO Turnaje <${ARVELO_SUPPORT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
