# Tassula.exe and its tests, cross-built with mingw-w64 as a build of their
# own (in windows/ under this build), with the pictures and icon this build
# renders. Their tests run under Wine, from this build's CTest.
include(ExternalProject)
set(TASSULA_WINDOWS_BUILD ${CMAKE_BINARY_DIR}/windows)
ExternalProject_Add(tassula_windows_build
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${TASSULA_WINDOWS_BUILD}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
        -DTASSULA_WERROR=${TASSULA_WERROR} -DBUILD_TESTING=${BUILD_TESTING} -DTASSULA_BENCHMARKS=${TASSULA_BENCHMARKS}
        -DTASSULA_PICTURES_DIR=${TASSULA_PICTURES_DIR} -DTASSULA_ICON_FILE=${TASSULA_ICON_FILE}
        -DTASSULA_SIGN_PKCS12=${TASSULA_SIGN_PKCS12}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    DEPENDS tassula_pictures tassula_icons)
