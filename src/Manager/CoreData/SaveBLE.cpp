#include "SaveBLE.h"
