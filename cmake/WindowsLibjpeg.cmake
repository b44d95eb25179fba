# libjpeg-turbo for the Windows build: Debian ships none built for mingw, so
# Debian's own sources of the version Linux uses are fetched once into the
# build and cross-built statically, with the SIMD kernels (nasm).
include(ExternalProject)
set(prefix ${CMAKE_BINARY_DIR}/libjpeg)
ExternalProject_Add(windows_libjpeg
    PREFIX ${prefix}
    DOWNLOAD_COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-debian-source libjpeg-turbo <SOURCE_DIR>
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF
        -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR> -DCMAKE_INSTALL_LIBDIR=<INSTALL_DIR>/lib
    BUILD_BYPRODUCTS ${prefix}/lib/libjpeg.a)
file(MAKE_DIRECTORY ${prefix}/include)
add_library(windowsJpeg STATIC IMPORTED)
set_target_properties(windowsJpeg PROPERTIES
    IMPORTED_LOCATION ${prefix}/lib/libjpeg.a
    INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)
add_dependencies(windowsJpeg windows_libjpeg)
set(TASSULA_JPEG_LIBRARY windowsJpeg)
