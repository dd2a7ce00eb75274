# Run by CPack once the package's files are staged. The Debian package depends on fonts-dejavu-core,
# so its UI font becomes a link to the system's copy (Debian keeps one copy of each font).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(font "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_RAGDUEL_STAGED_FONT}")
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "the staged package has no UI font at ${font}")
  endif()
  file(REMOVE "${font}")
  file(CREATE_LINK "${CPACK_RAGDUEL_SYSTEM_FONT}" "${font}" SYMBOLIC)
endif()
