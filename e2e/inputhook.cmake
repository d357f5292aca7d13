# End-to-end tests of the input hook library: a counting client and a burst
# generator on a private Xvfb, driven by Python scripts.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_executable(inputhook_client ${CMAKE_CURRENT_SOURCE_DIR}/inputhook_client.cpp)
target_link_libraries(inputhook_client PRIVATE tastfang zeb_platform Qt6::Core)
add_executable(inputhook_burst ${CMAKE_CURRENT_SOURCE_DIR}/inputhook_burst.cpp)
target_link_libraries(inputhook_burst PRIVATE PkgConfig::X11DEPS)

foreach(backend record xinput2)
    add_test(NAME e2e_inputhook_${backend}
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/inputhook_e2e.py
                $<TARGET_FILE_DIR:inputhook_client> ${backend})
    set_tests_properties(e2e_inputhook_${backend} PROPERTIES TIMEOUT 300 LABELS e2e)
    add_test(NAME e2e_inputhook_frames_${backend}
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/inputhook_frames.py
                $<TARGET_FILE_DIR:inputhook_client> ${backend})
    set_tests_properties(e2e_inputhook_frames_${backend} PROPERTIES TIMEOUT 120 LABELS e2e)
endforeach()
add_test(NAME e2e_inputhook_nodisplay
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/inputhook_nodisplay.py
            $<TARGET_FILE_DIR:inputhook_client>)
set_tests_properties(e2e_inputhook_nodisplay PROPERTIES TIMEOUT 60 LABELS e2e)
add_test(NAME e2e_inputhook_serverloss
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/inputhook_serverloss.py
            $<TARGET_FILE_DIR:inputhook_client>)
set_tests_properties(e2e_inputhook_serverloss PROPERTIES TIMEOUT 120 LABELS e2e)
# Every CPU busy meanwhile: it runs alone, so that it slows no other test.
add_test(NAME e2e_inputhook_load
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/inputhook_load.py
            $<TARGET_FILE_DIR:inputhook_client>)
set_tests_properties(e2e_inputhook_load PROPERTIES TIMEOUT 300 LABELS e2e RUN_SERIAL TRUE)
