# Writes the site's service worker from its template: the list of the files
# the game needs, and the hash of them and the page.
#   cmake -DSITE=folder -DTEMPLATE=service-worker.js.in -P ServiceWorker.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
# The page itself is "./"; the font's licence and the large icons are for
# people and for installing, not for playing, and are fetched when wanted.
list(REMOVE_ITEM files service-worker.js index.html LiberationSans-LICENSE.txt icon-512.png)
list(SORT files)
set(hashes)
set(quoted "\"./\"")
foreach(file IN LISTS files ITEMS index.html)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
endforeach()
foreach(file IN LISTS files)
    string(APPEND quoted ", \"${file}\"")
endforeach()
string(SHA256 TASSULA_SITE_VERSION "${hashes}")
string(SUBSTRING ${TASSULA_SITE_VERSION} 0 16 TASSULA_SITE_VERSION)
set(TASSULA_SITE_FILES "${quoted}")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
