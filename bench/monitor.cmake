# The activity monitor: one hook message, and one simulated working day.
add_executable(bench_monitor ${CMAKE_CURRENT_LIST_DIR}/monitor_bench.cpp)
target_link_libraries(bench_monitor PRIVATE zeb_monitor benchmark::benchmark benchmark::benchmark_main)
