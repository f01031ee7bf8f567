# Eigen judges the dense-matrix solvers (header-only; tests only).
find_package(Eigen3 REQUIRED NO_MODULE)
list(APPEND NAVO_TEST_EXTRA_LINKS Eigen3::Eigen)
