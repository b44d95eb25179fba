# libjpeg-turbo built as a static library by its own CMake from the sources
# SOURCE names (ExternalProject's source options), into this build folder's
# libjpeg/, with the extra CMAKE_ARGS; TARGET is the library to link.
#   tassula_static_libjpeg(TARGET name PROJECT name SOURCE ... CMAKE_ARGS ...)
include(ExternalProject)
function(tassula_static_libjpeg)
    cmake_parse_arguments(PARSE_ARGV 0 jpeg "" "TARGET;PROJECT" "SOURCE;CMAKE_ARGS")
    set(prefix ${CMAKE_CURRENT_BINARY_DIR}/libjpeg)
    ExternalProject_Add(${jpeg_PROJECT}
        PREFIX ${prefix}
        ${jpeg_SOURCE}
        CMAKE_ARGS ${jpeg_CMAKE_ARGS} -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF
            -DCMAKE_INSTALL_PREFIX=${prefix} -DCMAKE_INSTALL_LIBDIR=${prefix}/lib
        BUILD_BYPRODUCTS ${prefix}/lib/libjpeg.a)
    file(MAKE_DIRECTORY ${prefix}/include)
    add_library(${jpeg_TARGET} STATIC IMPORTED GLOBAL)
    set_target_properties(${jpeg_TARGET} PROPERTIES
        IMPORTED_LOCATION ${prefix}/lib/libjpeg.a
        INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)
    add_dependencies(${jpeg_TARGET} ${jpeg_PROJECT})
endfunction()
