#include "SaveBLEScan.h"
