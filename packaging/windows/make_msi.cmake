# Builds the MSI with wixl, reproducibly: wixl stamps the package with the
# time and a random package code, so it runs at a fixed time and msibuild
# then sets a package code made from everything the package holds.
# cmake -DSOURCE=tassula.wxs -DOUTPUT=Tassula.msi -DTIME="YYYY-MM-DD hh:mm:ss" -DINPUTS="file;..." -P make_msi.cmake
set(fingerprint "")
foreach(file IN LISTS INPUTS ITEMS ${SOURCE})
    file(SHA256 "${file}" hash)
    string(APPEND fingerprint "${hash}")
endforeach()
string(UUID packageCode NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${fingerprint}" TYPE SHA1 UPPER)
execute_process(COMMAND faketime "${TIME}" wixl --arch x64 --output "${OUTPUT}" "${SOURCE}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wixl failed: ${errors}")
endif()
execute_process(COMMAND faketime "${TIME}" msibuild "${OUTPUT}" -s "Tassula" "${PUBLISHER}" "x64;1033" "{${packageCode}}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "msibuild failed: ${errors}")
endif()
