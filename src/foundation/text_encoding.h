// The text conversions live with the platform layer, which measures text too.
#pragma once

#include "platform/text_encoding.h"
