// (to be written)
#include <gtest/gtest.h>

#include "tests/content/ContentTree.h"
#include "tests/content/Cover.h"
