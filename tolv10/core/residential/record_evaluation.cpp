#include "tolv10/core/residential/record_evaluation.h"
