# Installation under a prefix: the game and its tools in bin/, the authored files in
# share/corvel-yard/ (where the programs look beside themselves, platform/cli/AssetsFolder.h),
# a desktop entry and an icon drawn from the first level a player meets. The kit installs as
# its own package (crosspromo/CMakeLists.txt).
include(GNUInstallDirs)
install(TARGETS corvel-yard corvel-playtest corvel-devserver corvel-yard-save corvel-levelart corvel-kit-example
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Game)
# The recipes that regenerate fonts and sounds stay in the source tree; licences travel along.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/corvel-yard COMPONENT Game
        PATTERN "*.sh" EXCLUDE PATTERN "README.md" EXCLUDE)

set(corvel_icon ${PROJECT_BINARY_DIR}/corvel-yard.png)
add_custom_command(OUTPUT ${corvel_icon} COMMAND corvel-levelart --icon ${corvel_icon} --icon-size 256
                   DEPENDS corvel-levelart COMMENT "Drawing the application icon" VERBATIM)
add_custom_target(corvel-icon ALL DEPENDS ${corvel_icon})
install(FILES ${corvel_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT Game)
configure_file(${CMAKE_CURRENT_LIST_DIR}/corvel-yard.desktop.in ${PROJECT_BINARY_DIR}/corvel-yard.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/corvel-yard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT Game)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvel-yard COMPONENT Game)
