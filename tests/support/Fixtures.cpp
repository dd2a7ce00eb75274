/*
 * Builds the application that headless tests tick, and runs code in a child process that has given
 * up root.
 */
#include "support/Fixtures.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ragduel::testing {

AppFixture::AppFixture() : app(std::make_unique<engine::Application>()) { scene = &app->Scenes().CreateScene("Test"); }

AppFixture::~AppFixture() { app.reset(); }

void AppFixture::TearDown() { app.reset(); }

void AppFixture::Tick(int frames, float delta) {
  for (int i = 0; i < frames; ++i) app->Tick(delta);
}

engine::GameObject& AppFixture::Create(std::string name, engine::Transform* parent) {
  return scene->CreateGameObject(std::move(name), parent);
}

int RunUnprivileged(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      // The user must change last: after setuid the process may no longer change its groups.
      if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
        _exit(126);
    }
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or print twice.
    _exit(body());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace ragduel::testing
