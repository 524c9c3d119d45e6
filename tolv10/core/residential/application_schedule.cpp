#include "tolv10/core/residential/application_schedule.h"
