# The evdev backend: its choice as a client of the library sees it, and its
# access warning shown by the real program on Xvfb.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME e2e_evdev_hinweis
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/evdev_hinweis.py)
set_tests_properties(e2e_evdev_hinweis PROPERTIES TIMEOUT 300 LABELS e2e
    ENVIRONMENT "ZEB_BIN=${CMAKE_RUNTIME_OUTPUT_DIRECTORY};ZEB_ARTEFACTS=${CMAKE_BINARY_DIR}/screenshots")
add_test(NAME e2e_inputhook_evdev_wahl
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/inputhook_evdev_wahl.py ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set_tests_properties(e2e_inputhook_evdev_wahl PROPERTIES TIMEOUT 60 LABELS e2e)
