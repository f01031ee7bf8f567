set(NAVO_TEST_EXTRA_LINKS navo_model navo_platform_qt Qt6::Widgets Qt6::Test)
