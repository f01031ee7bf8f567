# The drawing helpers and bitmap tools are painted and judged here with Qt.
set(NAVO_TEST_EXTRA_LINKS Qt6::Test navo_geometry)
