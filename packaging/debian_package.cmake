# `cpack -G DEB` in the build folder packs the install into haulmark_VERSION_ARCH.deb for /usr.
# The libraries it links come from dpkg-shlibdeps; the font packages from the font files the
# built game names (deb_font_depends.cmake); OpenGL, which the window loads at run time, is named
# here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME haulmark)
set(CPACK_PACKAGE_VENDOR "Haulmark developers")
set(CPACK_PACKAGE_CONTACT "Haulmark developers <games@haulmark.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Haulmark is a single-player 3D truck-driving game: an oil tanker, 34 levels on city roads and off-road, trailers to hitch, fuel stations to reach before the timer runs out, and a garage of tankers to buy and paint.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HAULMARK_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")

file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/haulmark_executable.cmake
     CONTENT "set(HAULMARK_EXECUTABLE \"$<TARGET_FILE:haulmark>\")\n")
set(CPACK_HAULMARK_EXECUTABLE_FILE ${CMAKE_CURRENT_BINARY_DIR}/haulmark_executable.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/deb_font_depends.cmake)
include(CPack)
