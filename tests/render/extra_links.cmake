# Eigen judges the projection (header-only); the Qt canvas paints the golden pictures.
find_package(Eigen3 REQUIRED NO_MODULE)
list(APPEND NAVO_TEST_EXTRA_LINKS Eigen3::Eigen navo_platform_qt Qt6::Gui)
