// Dialog data exchange of the host's combo boxes: the selected entry's
// index, -1 for none.
#pragma once

#include "platform/mfc/data_exchange.h"

void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
