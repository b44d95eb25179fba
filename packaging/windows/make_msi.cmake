# Builds the MSI with wixl, reproducibly: wixl stamps the package with the
# time and a random package code, and its cabinet with the files' times on
# disk, so the files get the fixed time, it runs at that time, and msibuild
# then sets a package code made from everything the package holds. The clock
# stands still at that time (faketime -f): one that starts there and runs on
# stamps the summary a second later whenever a tool takes that long to read
# it, as on a busy machine. msibuild also gives the database the Western
# European code page, which holds every letter the package carries ("õ",
# "ä", "–"): wixl leaves it neutral, and Windows would then read the names in
# the PC's own code page (Cyrillic, on a Russian Windows). And it writes the
# program's version into the file table, which wixl leaves empty.
# cmake -DSOURCE=tassula.wxs -DOUTPUT=Tassula.msi -DTIME="YYYY-MM-DD hh:mm:ss" -DVERSION=1.0.0.0
#       -DPUBLISHER=... -DINPUTS="file;..." -P make_msi.cmake
set(fingerprint "")
foreach(file IN LISTS INPUTS ITEMS ${SOURCE})
    file(SHA256 "${file}" hash)
    string(APPEND fingerprint "${hash}")
endforeach()
string(UUID packageCode NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${fingerprint}" TYPE SHA1 UPPER)

# Every tool runs in UTC, whose times are the ones given.
set(ENV{TZ} UTC)
macro(check tool)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${tool} failed: ${errors}")
    endif()
endmacro()

execute_process(COMMAND touch --no-dereference "--date=${TIME}" ${INPUTS} RESULT_VARIABLE status ERROR_VARIABLE errors)
check(touch)
execute_process(COMMAND faketime -f "${TIME}" wixl --arch x64 --output "${OUTPUT}" "${SOURCE}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
check(wixl)
set(codepage "${OUTPUT}.codepage/_ForceCodepage.idt")
file(WRITE "${codepage}" "\r\n\r\n1252\t_ForceCodepage\r\n")
execute_process(COMMAND faketime -f "${TIME}" msibuild "${OUTPUT}" -i "${codepage}"
    -q "UPDATE `File` SET `Version` = '${VERSION}', `Language` = '1033' WHERE `File` = 'Tassula.exe'"
    -s "Tassula" "${PUBLISHER}" "x64;1033" "{${packageCode}}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
check(msibuild)
file(REMOVE_RECURSE "${OUTPUT}.codepage")
