#include "ColorChooser.h"
