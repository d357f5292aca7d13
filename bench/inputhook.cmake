# The input hook: cost per event into the queue (Google Benchmark), and the
# CPU per key on the whole way from the X server (a script on a private Xvfb;
# run it with `cmake --build <dir> --target bench_inputhook_xpath`).
add_executable(bench_inputhook ${CMAKE_CURRENT_SOURCE_DIR}/inputhook_bench.cpp)
target_link_libraries(bench_inputhook PRIVATE tastfang zeb_platform benchmark::benchmark)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(bench_inputhook_xpath
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/inputhook_xpath.py
            $<TARGET_FILE_DIR:inputhook_client> 50000
    DEPENDS inputhook_client inputhook_burst
    USES_TERMINAL)
