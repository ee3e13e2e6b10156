/*
 * Clears the processed flag and the payload; Allocate overwrites the remaining fields.
 */
#include "QMsg.h"

void QMsg::OnRecycled()
{
    Processed = false;
    Body.Reset();
}
