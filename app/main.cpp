#include "app/vellumtide_app.h"

int main(int argc, char* argv[]) {
    CVellumtideApp app(argc, argv);
    if (!app.InitInstance())
        return 0;
    return app.exec();
}
