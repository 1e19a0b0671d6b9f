# Packages made by CPack from the install rules: on Windows a zip of the two
# programs and the README, elsewhere a Debian package whose dependencies
# come from the binaries.

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "Tarnwick")
set(CPACK_PACKAGE_CONTACT "Tarnwick developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Splits multi-clump RenderWare containers into .dff files")
set(CPACK_PACKAGE_DESCRIPTION
    "Tarnwick opens a multi-clump RenderWare container (several .dff clumps stored back to back), lists its\
 clumps by the name of each clump's first named frame and writes the selected clump, or every clump, out as\
 one .dff file per clump, byte for byte. The package holds the window (tarnwick) and the command-line\
 companion (tarnwick-cli).")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "tarnwick-${PROJECT_VERSION}-windows-x64")
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)
endif()

include(CPack)
