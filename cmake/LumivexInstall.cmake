# How Lumivex installs (cmake --install, and the Debian package made from it by
# LumivexPackage.cmake):
#
#   bin/lumivex, bin/lumivex-scan
#   libexec/lumivex/lumivex-arp-probe      the network helper (the package gives it cap_net_raw+p)
#   lib/lumivex/lumivex-webengine.so       the web page engine, loaded when a web page is first opened
#   share/lumivex/                         the data the programs read: settings, images, animations,
#                                          sounds, rules, documents, string tables
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1, and the bash, zsh
#   and fish completions
#   lib/systemd/user/lumivex-watch.{service,timer}   the tracker watch's timer (packaging/systemd)
#
# The programs find everything relative to themselves (Platform/Core/AppPaths.h). The build
# tree is laid out the same way around them: build/src/App/lumivex and build/src/Cli/lumivex-scan
# find build/src/share/lumivex (the source's resources folder), build/src/libexec/lumivex and
# build/src/lib/lumivex.

set(LUMIVEX_APP_ID app.lumivex.Lumivex)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/src/share)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/src/share/lumivex SYMBOLIC)
# The benchmarks (build/bench/AREA/NAME) find it the same way.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bench/share)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/bench/share/lumivex SYMBOLIC)

# The icon theme wants PNGs beside the scalable icon; the man pages go compressed, as Debian
# ships them.
set(icon_svg ${CMAKE_SOURCE_DIR}/resources/icons/${LUMIVEX_APP_ID}.svg)
set(icon_sizes 48 64 128 256)
set(icon_outputs "")
set(icon_targets "")
foreach(size IN LISTS icon_sizes)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${LUMIVEX_APP_ID}.png)
  list(APPEND icon_outputs ${png})
  list(APPEND icon_targets ${size}:${png})
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:lumivex-icon-render> ${icon_svg} ${icon_targets}
  DEPENDS lumivex-icon-render ${icon_svg}
  COMMENT "Rendering the app icon"
  VERBATIM)
find_program(LUMIVEX_GZIP gzip REQUIRED)
set(man_outputs "")
foreach(page lumivex.1 lumivex-scan.1)
  set(gz ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "${LUMIVEX_GZIP} -9n -c '${packaging}/man/${page}' > '${gz}'"
    DEPENDS ${packaging}/man/${page}
    VERBATIM)
  list(APPEND man_outputs ${gz})
endforeach()
set(changelog_gz ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND sh -c "${LUMIVEX_GZIP} -9n -c '${packaging}/debian/changelog' > '${changelog_gz}'"
  DEPENDS ${packaging}/debian/changelog
  VERBATIM)
add_custom_target(lumivex_install_files ALL DEPENDS ${icon_outputs} ${man_outputs} ${changelog_gz})

install(TARGETS lumivex lumivex-scan RUNTIME DESTINATION bin)
install(TARGETS lumivex-arp-probe RUNTIME DESTINATION libexec/lumivex)
install(TARGETS lumivex_webengine LIBRARY DESTINATION lib/lumivex)

# The resources as the programs read them; sources that the build turns into something else
# (guide texts, string tables) stay behind, and their results come from the build.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION share/lumivex
  PATTERN README.md EXCLUDE
  PATTERN guides EXCLUDE
  PATTERN translations EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/src/UI/Localization/translations/ DESTINATION share/lumivex/translations
  FILES_MATCHING PATTERN "*.qm")
install(DIRECTORY ${CMAKE_BINARY_DIR}/documents/ DESTINATION share/lumivex/documents
  FILES_MATCHING PATTERN "*.pdf")

install(FILES ${packaging}/${LUMIVEX_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${packaging}/${LUMIVEX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${icon_svg} DESTINATION share/icons/hicolor/scalable/apps)
foreach(size IN LISTS icon_sizes)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${LUMIVEX_APP_ID}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${man_outputs} DESTINATION share/man/man1)
foreach(program lumivex lumivex-scan)
  install(FILES ${packaging}/completions/${program}.bash DESTINATION share/bash-completion/completions
    RENAME ${program})
  install(FILES ${packaging}/completions/_${program} DESTINATION share/zsh/vendor-completions)
  install(FILES ${packaging}/completions/${program}.fish DESTINATION share/fish/vendor_completions.d)
endforeach()
install(FILES ${packaging}/debian/copyright ${changelog_gz} DESTINATION share/doc/lumivex)

# The tracker watch's user units. The service names the installed lumivex-scan by its full
# path, so it is written at install time, for the prefix the install goes to (cmake --install
# --prefix, the package's /usr).
install(FILES ${packaging}/systemd/lumivex-watch.timer DESTINATION lib/systemd/user)
install(CODE "
  set(LUMIVEX_INSTALL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/bin\")
  set(unit_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/user\")
  message(STATUS \"Installing: \${unit_dir}/lumivex-watch.service\")
  configure_file(\"${packaging}/systemd/lumivex-watch.service.in\" \"\${unit_dir}/lumivex-watch.service\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${unit_dir}/lumivex-watch.service\")
")

include(LumivexPackage)
