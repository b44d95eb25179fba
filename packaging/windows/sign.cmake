# Signs a Windows program or installer in place with osslsigncode, with the
# PKCS#12 certificate given and the password that TASSULA_SIGN_PASSWORD
# holds in the environment (never on a command line). The signing time, and
# the time osslsigncode stamps into an MSI's storage, are the package's fixed
# time, so that two signed builds are the same bytes.
# cmake -DFILE=Tassula.exe -DPKCS12=certificate.p12 -DTIME="YYYY-MM-DD hh:mm:ss" -DEPOCH=seconds -DNAME=Tassula
#       -P sign.cmake
set(password "${FILE}.password")
# Readable by its owner alone from the start; the password comes from the
# environment, not a command line. bookworm's osslsigncode reads it only
# from a file.
execute_process(COMMAND sh -c "umask 077 && printf %s \"$TASSULA_SIGN_PASSWORD\" >\"$1\"" sh "${password}"
    COMMAND_ERROR_IS_FATAL ANY)
set(ENV{TZ} UTC)
execute_process(COMMAND faketime "${TIME}" osslsigncode sign -pkcs12 "${PKCS12}" -readpass "${password}" -h sha256 -n "${NAME}"
        -time "${EPOCH}" -in "${FILE}" -out "${FILE}.signed"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE "${password}")
if(NOT status EQUAL 0)
    file(REMOVE "${FILE}.signed")
    message(FATAL_ERROR "signing ${FILE} failed: ${output}")
endif()
file(RENAME "${FILE}.signed" "${FILE}")
