/*
 * Builds an engine with nothing in it and runs one frame.
 */
#include <gtest/gtest.h>
#include "engine/core/engine.h"
TEST(Smoke, Builds) { ls::engine::Engine e; e.Frame(0.02); }
