# End-to-end tests of ZEB_LOHA itself (Python drivers using e2e/zebharness.py).
# A script that is missing, or a program target that is renamed, fails the
# configure rather than leaving the test out.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The window a test types into, to see which keys reached it.
add_executable(textfenster ${CMAKE_CURRENT_SOURCE_DIR}/textfenster.cpp)
target_link_libraries(textfenster PRIVATE Qt6::Widgets)
set(zeb_e2e_scripts
    zeb_lifecycle
    zeb_reminder_limit
    zeb_reminder_pause
    zeb_exercise
    zeb_dialogs
    zeb_session
    zeb_stall
    zeb_typing
    zeb_fifo
    zeb_displays
    zeb_display_loss
    zeb_tray
    zeb_typing_guard
    zeb_fullscreen
    zeb_lock
    zeb_kommandozeile
    zeb_summer_time
    zeb_title_bars
    zeb_statistik
    zeb_colour_depths
    zeb_statistik_fenster
    zeb_statistik_aufruf
    zeb_statistik_defekt
    zeb_statistik_uebernahme
)
# The tests of what comes after the start minute (no reminder comes in it)
# and the summer-time test set the program's clock with libfaketime.
find_library(ZEB_FAKETIME_LIB NAMES libfaketime.so.1 PATH_SUFFIXES faketime)
if(NOT ZEB_FAKETIME_LIB)
    message(FATAL_ERROR "libfaketime is missing (Debian package faketime)")
endif()
foreach(script IN LISTS zeb_e2e_scripts)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${script}.py)
        message(FATAL_ERROR "e2e script ${script}.py is missing")
    endif()
    add_test(NAME e2e_${script}
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/${script}.py)
    set_tests_properties(e2e_${script} PROPERTIES
        ENVIRONMENT "ZEB_BIN=$<TARGET_FILE_DIR:ZEB_LOHA>;ZEB_ARTEFACTS=${CMAKE_BINARY_DIR}/screenshots;ZEB_FAKETIME_LIB=${ZEB_FAKETIME_LIB}"
        TIMEOUT 300 LABELS e2e)
endforeach()
