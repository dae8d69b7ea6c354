#pragma once

// The prompts seam lives in seams/; this name stays for the files that still include it here.
#include "seams/prompts.h"
