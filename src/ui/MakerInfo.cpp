/*
 * Computes the notice's byte length at load time; sizeof counts the array's terminating null,
 * hence the minus one.
 */
#include "ui/MakerInfo.h"

const int noticeTextLength = (int) sizeof (MakerInfo::notice) - 1;
