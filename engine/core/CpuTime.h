// CpuTime: processor time used so far, in milliseconds. The frame benchmark takes the
// calling thread's share and the whole process's per frame, so it can tell the game's own
// thread from the driver's (a software rasterizer's threads are the rest of the process).
#pragma once

namespace wk::CpuTime {

double ThreadMs();   // the calling thread
double ProcessMs();  // every thread of the process

}  // namespace wk::CpuTime
