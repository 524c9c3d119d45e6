#include "tolv10/core/residential/appexpos.h"
