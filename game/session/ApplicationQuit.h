// ApplicationQuit: the platform seam for leaving the game. The windowed app installs a
// handler that ends its loop; without one (tests, headless runs) a quit is only counted
// and logged.
#pragma once

#include <functional>

namespace wk {

class ApplicationQuit {
public:
    ApplicationQuit() = delete;

    static void Quit();
    // Returns the previous handler; an empty one restores count-and-log.
    static std::function<void()> SetHandler(std::function<void()> handler);
    static int quitRequests();
    static void ResetForTests();

private:
    static inline std::function<void()> handler_;
    static inline int requests_ = 0;
};

}  // namespace wk
