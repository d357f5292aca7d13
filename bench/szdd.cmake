# The SZDD codec: our expansion path against libmspack's own expander, and our packer.
add_executable(bench_szdd ${CMAKE_CURRENT_LIST_DIR}/szdd_bench.cpp)
target_link_libraries(bench_szdd PRIVATE zeb_szdd PkgConfig::MSPACK benchmark::benchmark)
