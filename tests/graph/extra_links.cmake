# The pixel tests paint with the Qt canvas.
list(APPEND NAVO_TEST_EXTRA_LINKS navo_platform_qt)
