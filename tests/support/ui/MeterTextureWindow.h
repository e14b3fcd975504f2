#pragma once

#include "tests/support/ui/TextureWindow.h"
#include "ui/scene/MeterTextureProvider.h"

// The window in which the scene's meter tests draw, the one that holds the meter textures.
using MeterTextureWindow = TextureWindow<UserInterface::MeterTextureProvider>;
