// A stand-in for a downloaded package or tool: it leaves "<its own path>.ran" beside itself, so
// a test sees that the program started it (and which copy).
#include <filesystem>
#include <fstream>
#include <system_error>

int main(int argc, char **argv)
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) {
        if (argc < 1) {
            return 1;
        }
        self = std::filesystem::absolute(argv[0]);
    }
    std::ofstream mark(self.string() + ".ran", std::ios::app);
    mark << "ran with " << (argc - 1) << " arguments\n";
    return mark ? 0 : 1;
}
