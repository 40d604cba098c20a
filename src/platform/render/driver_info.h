// What the GL driver is, where the renderer spends differently on it: a software
// rasteriser pays per sample and per texel what a GPU gets for nothing.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

namespace render {

// The current context draws on the CPU (Mesa's llvmpipe, softpipe or swrast).
bool softwareRasteriser();

}  // namespace render
