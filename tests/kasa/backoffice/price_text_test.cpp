#include "kasa/backoffice/price_text.h"
