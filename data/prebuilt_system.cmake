# Generates one pre-built bidding system with the default options, as the manager would,
# and installs its files into the installation's bidsys folder. A pre-built system has no
# option file (SYKOPT), so the manager cannot open it for modification.
#   cmake -DTOOL=<quorvel_syscompile> -DDATA=<data folder> -DSTAGING=<scratch folder>
#         -DBIDSYS=<installed bidsys> -DCODE=ACS -DTITLE=<title> -DSTAMP=<file> -P this
file(REMOVE_RECURSE "${STAGING}")
file(MAKE_DIRECTORY "${STAGING}" "${BIDSYS}")
execute_process(
  COMMAND "${TOOL}" generate --bidsys "${STAGING}" --modules "${DATA}/bidfiles"
          --summary "${DATA}/summary" --code "${CODE}" --title "${TITLE}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The bidding system ${CODE} did not compile:\n${output}\n${errors}")
endif()
file(GLOB system_files "${STAGING}/*.${CODE}")
foreach(file IN LISTS system_files)
  get_filename_component(name "${file}" NAME)
  if(NOT name MATCHES "^SYKOPT\\.")
    file(COPY "${file}" DESTINATION "${BIDSYS}")
  endif()
endforeach()
file(TOUCH "${STAMP}")
