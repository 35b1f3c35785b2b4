// (journey to come)
#include "JourneyFixture.h"
