# The history: writing a minute beside appending a line to a plain file, the
# size of a year of office use, and the queries the window opens with.
add_executable(bench_verlauf ${CMAKE_CURRENT_LIST_DIR}/verlauf_bench.cpp)
target_link_libraries(bench_verlauf PRIVATE zeb_verlauf Qt6::Core)
