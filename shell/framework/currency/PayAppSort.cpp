#include "shell/framework/currency/PayAppSort.h"

namespace currency {

const PayAppSort::Order PayAppSort::SortA;
const PayAppSort::Order PayAppSort::SortB;
const PayAppSort::Order PayAppSort::SortC;
const PayAppSort::Order PayAppSort::SortD;
const PayAppSort::Order PayAppSort::SortE;
const PayAppSort::Order PayAppSort::SortF;
const PayAppSort::Order PayAppSort::SortG;
const PayAppSort::Order PayAppSort::SortH;
const PayAppSort::Order PayAppSort::SortI;

}  // namespace currency
