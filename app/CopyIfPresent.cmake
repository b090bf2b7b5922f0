# Copies SOURCE to DESTINATION when SOURCE exists and differs; does nothing otherwise, so the build
# goes on before the file is written.
if(EXISTS "${SOURCE}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}" ONLY_IF_DIFFERENT)
endif()
