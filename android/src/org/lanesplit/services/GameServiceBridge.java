package org.lanesplit.services;

// The game's side of the phone's game service, called from native code
// (src/engine/platform/android/android_game_service.cpp). The service itself plugs in as a
// Provider when the app starts; until one is installed every call answers that there is no
// service. Answers may come from any thread: the native side hands them to the game's main
// thread. Every call with a handle is answered exactly once.
public final class GameServiceBridge {
    private GameServiceBridge() {}

    // How a provider answers one call.
    public interface Reply {
        void done();                                    // success, no data
        void signedIn(String playerName);               // success of signIn
        void list(String[] names, String[] descriptions, long[] modifiedUnixSeconds);
        void data(byte[] bytes);                        // success of loadSnapshot
        void achievements(String[] ids);                // success of fetchAchievements
        void failed(String reason);
    }

    public interface Provider {
        String serviceName();
        void signIn(boolean silent, Reply reply);
        void signOut();
        void listSnapshots(Reply reply);
        void saveSnapshot(String name, byte[] data, String description, Reply reply);
        void loadSnapshot(String name, Reply reply);
        void deleteSnapshot(String name, Reply reply);
        void fetchAchievements(Reply reply);
        void unlockAchievement(String id);
        void postScore(String board, long score);
    }

    private static volatile Provider provider;

    public static void install(Provider p) {
        provider = p;
    }

    private static final String NONE = "No game service on this device";

    // One reply per handle: a second answer from a provider is ignored.
    private static final class HandleReply implements Reply {
        private final long handle;
        private boolean answered;

        HandleReply(long handle) {
            this.handle = handle;
        }

        private synchronized boolean first() {
            if (answered) return false;
            answered = true;
            return true;
        }

        @Override public void done() {
            if (first()) nativeOnDone(handle, Boolean.TRUE, null);
        }
        @Override public void signedIn(String playerName) {
            if (first()) nativeOnSignIn(handle, Boolean.TRUE, null, playerName);
        }
        @Override public void list(String[] names, String[] descriptions, long[] modified) {
            if (first()) nativeOnList(handle, names != null ? names : new String[0], null, descriptions, modified);
        }
        @Override public void data(byte[] bytes) {
            if (first()) nativeOnData(handle, bytes != null ? bytes : new byte[0], null);
        }
        @Override public void achievements(String[] ids) {
            if (first()) nativeOnAchievements(handle, ids != null ? ids : new String[0]);
        }
        @Override public void failed(String reason) {
            if (!first()) return;
            String why = reason != null ? reason : "failed";
            // Each call's failure goes back through the native method its answer expects.
            switch (kind) {
                case SIGN_IN: nativeOnSignIn(handle, null, why, null); break;
                case LIST: nativeOnList(handle, null, why, null, null); break;
                case DATA: nativeOnData(handle, null, why); break;
                case ACHIEVEMENTS: nativeOnAchievements(handle, null); break;
                default: nativeOnDone(handle, null, why); break;
            }
        }

        enum Kind { DONE, SIGN_IN, LIST, DATA, ACHIEVEMENTS }
        Kind kind = Kind.DONE;

        HandleReply as(Kind k) {
            kind = k;
            return this;
        }
    }

    private static HandleReply reply(long handle, HandleReply.Kind kind) {
        return new HandleReply(handle).as(kind);
    }

    public static String serviceName() {
        Provider p = provider;
        return p != null ? p.serviceName() : "";
    }

    public static void signIn(long handle, boolean silent) {
        Provider p = provider;
        HandleReply r = reply(handle, HandleReply.Kind.SIGN_IN);
        if (p == null) r.failed(NONE); else p.signIn(silent, r);
    }

    public static void signOut() {
        Provider p = provider;
        if (p != null) p.signOut();
    }

    public static void listSnapshots(long handle) {
        Provider p = provider;
        HandleReply r = reply(handle, HandleReply.Kind.LIST);
        if (p == null) r.failed(NONE); else p.listSnapshots(r);
    }

    public static void saveSnapshot(long handle, String name, byte[] data, String description) {
        Provider p = provider;
        HandleReply r = reply(handle, HandleReply.Kind.DONE);
        if (p == null) r.failed(NONE); else p.saveSnapshot(name, data, description, r);
    }

    public static void loadSnapshot(long handle, String name) {
        Provider p = provider;
        HandleReply r = reply(handle, HandleReply.Kind.DATA);
        if (p == null) r.failed(NONE); else p.loadSnapshot(name, r);
    }

    public static void deleteSnapshot(long handle, String name) {
        Provider p = provider;
        HandleReply r = reply(handle, HandleReply.Kind.DONE);
        if (p == null) r.failed(NONE); else p.deleteSnapshot(name, r);
    }

    public static void fetchAchievements(long handle) {
        Provider p = provider;
        HandleReply r = reply(handle, HandleReply.Kind.ACHIEVEMENTS);
        if (p == null) r.failed(NONE); else p.fetchAchievements(r);
    }

    public static void unlockAchievement(String id) {
        Provider p = provider;
        if (p != null) p.unlockAchievement(id);
    }

    public static void postScore(String board, long score) {
        Provider p = provider;
        if (p != null) p.postScore(board, score);
    }

    private static native void nativeOnDone(long handle, Object ok, String error);
    private static native void nativeOnSignIn(long handle, Object ok, String error, String playerName);
    private static native void nativeOnList(long handle, String[] names, String error, String[] descriptions,
                                            long[] modifiedUnixSeconds);
    private static native void nativeOnData(long handle, byte[] data, String error);
    private static native void nativeOnAchievements(long handle, String[] ids);
}
