# The installed host: karvo-host, the plug-in, the platform's libraries and the renderer modules in
# one folder (lib/karvo), since the host loads the plug-in from beside itself and the renderers load
# from beside their library; bin/karvo-host links to it. Each finds the others through $ORIGIN.
# Fonts come from the system (DejaVu Sans Mono for the freight bills, Liberation Sans for reports).
#
#   cmake --install BUILD --prefix PREFIX      then PREFIX/bin/karvo-host init-db | print | serve ...
#   cpack --config BUILD/CPackConfig.cmake     a Debian package of the same, under /usr
include(GNUInstallDirs)
set(KARVO_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/karvo)

# Every shared library and module of the project (karvo_*), wherever it is defined.
function(karvo_installed_libraries dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  set(found "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target MATCHES "^karvo_" AND type MATCHES "^(SHARED|MODULE)_LIBRARY$")
      list(APPEND found ${target})
    endif()
  endforeach()
  foreach(subdir ${subdirs})
    karvo_installed_libraries(${subdir} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(TARGET karvo-host)
  karvo_installed_libraries(${PROJECT_SOURCE_DIR} libraries)
  set_target_properties(karvo-host ${libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS karvo-host ${libraries}
    RUNTIME DESTINATION ${KARVO_INSTALL_DIR} LIBRARY DESTINATION ${KARVO_INSTALL_DIR})
  file(RELATIVE_PATH host_from_bin /${CMAKE_INSTALL_BINDIR} /${KARVO_INSTALL_DIR}/karvo-host)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ${host_from_bin}
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/karvo-host\" SYMBOLIC)")
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/karvo)

  # The test command installs into a scratch prefix and prints the demo bills there to PDF.
  add_test(NAME install_then_print
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/install-then-print.sh ${CMAKE_BINARY_DIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME karvo)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "KARVO maintainers <karvo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "KARVO host with its plug-in, freight-bill and report renderers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2 | fonts-liberation")
include(CPack)
