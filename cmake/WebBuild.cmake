# The game for web browsers: the WebAssembly build of the game (in web/
# under this build, by emscripten) and, around it, the site (in site/): the
# page, the pictures and icon this build renders, the page's font, the app's
# manifest and the service worker that keeps it all for playing offline.
include(ExternalProject)
find_program(EMCMAKE emcmake REQUIRED)
find_program(PYFTSUBSET pyftsubset REQUIRED)

set(TASSULA_WEB_BUILD ${CMAKE_BINARY_DIR}/web)
set(TASSULA_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE INTERNAL "The web site, ready to serve")
# Emscripten's tools are partly JavaScript, which finds its modules there.
set(emscriptenEnvironment ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
ExternalProject_Add(tassula_web_build
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${TASSULA_WEB_BUILD}
    CONFIGURE_COMMAND ${emscriptenEnvironment} ${EMCMAKE} ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}
        -B ${TASSULA_WEB_BUILD} -DCMAKE_BUILD_TYPE=Release -DTASSULA_WERROR=${TASSULA_WERROR} -DBUILD_TESTING=OFF
    BUILD_COMMAND ${emscriptenEnvironment} ${CMAKE_COMMAND} --build ${TASSULA_WEB_BUILD}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${TASSULA_WEB_BUILD}/web/tassula.js ${TASSULA_WEB_BUILD}/web/tassula.wasm)

set(page ${PROJECT_SOURCE_DIR}/web/page)
set(pageFiles index.html view.js install.js manifest.webmanifest)
set(font /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf)
# Every letter the game, its boxes and its reports may show.
set(fontCharacters U+0020-007E,U+00A0-00FF,U+2013,U+2014,U+2018,U+2019,U+201C,U+201D,U+2026,U+FFFD)
set(iconSource ${PROJECT_SOURCE_DIR}/icon/tassula.svg)
set(render ${TASSULA_OFFSCREEN} $<TARGET_FILE:tassula_render_svg>)

set(site ${TASSULA_SITE_DIR})
set(siteFiles)
foreach(file IN LISTS pageFiles)
    add_custom_command(OUTPUT ${site}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${page}/${file} ${site}/${file}
        DEPENDS ${page}/${file} VERBATIM)
    list(APPEND siteFiles ${site}/${file})
endforeach()
# The style sheet lays the window out from the design every front end shares.
add_custom_command(OUTPUT ${site}/tassula.css
    COMMAND ${CMAKE_COMMAND} -DDESIGN=${PROJECT_SOURCE_DIR}/game/WindowDesign.h -DTEMPLATE=${page}/tassula.css.in
        -DOUTPUT=${site}/tassula.css -P ${PROJECT_SOURCE_DIR}/cmake/StyleSheet.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/game/WindowDesign.h ${page}/tassula.css.in
        ${PROJECT_SOURCE_DIR}/cmake/StyleSheet.cmake VERBATIM)
list(APPEND siteFiles ${site}/tassula.css)
foreach(file IN ITEMS tassula.js tassula.wasm)
    add_custom_command(OUTPUT ${site}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${TASSULA_WEB_BUILD}/web/${file} ${site}/${file}
        DEPENDS tassula_web_build ${TASSULA_WEB_BUILD}/web/${file} VERBATIM)
    list(APPEND siteFiles ${site}/${file})
endforeach()
foreach(name IN LISTS TASSULA_PICTURE_NAMES)
    add_custom_command(OUTPUT ${site}/${name}.jpg
        COMMAND ${CMAKE_COMMAND} -E copy ${TASSULA_PICTURES_DIR}/${name}.jpg ${site}/${name}.jpg
        DEPENDS tassula_pictures ${TASSULA_PICTURES_DIR}/${name}.jpg VERBATIM)
    list(APPEND siteFiles ${site}/${name}.jpg)
endforeach()
foreach(size IN ITEMS 192 512)
    add_custom_command(OUTPUT ${site}/icon-${size}.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
        COMMAND ${render} ${iconSource} ${site}/icon-${size}.png ${size} ${size}
        DEPENDS ${iconSource} tassula_render_svg VERBATIM)
    list(APPEND siteFiles ${site}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${site}/icon.svg
    COMMAND ${CMAKE_COMMAND} -E copy ${iconSource} ${site}/icon.svg
    DEPENDS ${iconSource} VERBATIM)
add_custom_command(OUTPUT ${site}/LiberationSans-Regular.woff2 ${site}/LiberationSans-LICENSE.txt
    COMMAND ${PYFTSUBSET} ${font} --unicodes=${fontCharacters} --flavor=woff2 --no-hinting --drop-tables+=FFTM
        --layout-features=kern,liga --output-file=${site}/LiberationSans-Regular.woff2
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-liberation2/copyright ${site}/LiberationSans-LICENSE.txt
    DEPENDS ${font} VERBATIM)
list(APPEND siteFiles ${site}/icon.svg ${site}/LiberationSans-Regular.woff2 ${site}/LiberationSans-LICENSE.txt)

# The service worker names every file of the site, and its cache the hash of
# them all, so that each build that changes a file is a new cache.
add_custom_command(OUTPUT ${site}/service-worker.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${page}/service-worker.js.in
        -P ${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake
    DEPENDS ${siteFiles} ${page}/service-worker.js.in ${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake VERBATIM)
add_custom_target(tassula_site ALL DEPENDS ${siteFiles} ${site}/service-worker.js)
