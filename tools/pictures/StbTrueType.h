// The one place that includes stb_truetype's declarations for the generator.
#pragma once
#include <stb/stb_truetype.h>
