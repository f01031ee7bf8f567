// The lifting devices of the load-case list: cranes and A-frames.
#pragma once

#include "loading/crane.h"
#include "loading/crane_aframe.h"
