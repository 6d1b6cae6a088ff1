// bench/insncount: a qemu-user plugin that counts the guest instructions a
// program executes and writes the total to a file when it ends.
//
//   qemu-arm -plugin build-bench-handheld/insncount.so,out=FILE PROGRAM ...
//
// Every translated block adds its instruction count to one counter each time
// it runs (an inline add, so counting costs little). A block left early by a
// fault counts whole; the programs measured take no faults. Debian ships no
// plugin header, so the few calls of qemu's plugin interface (version 1, as
// in qemu 7) are declared here.
#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" {
typedef uint64_t qemu_plugin_id_t;
struct qemu_info_t;
struct qemu_plugin_tb;
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id,
                                           void (*cb)(qemu_plugin_id_t,
                                                      qemu_plugin_tb *));
size_t qemu_plugin_tb_n_insns(const qemu_plugin_tb *tb);
void qemu_plugin_register_vcpu_tb_exec_inline(qemu_plugin_tb *tb,
                                              qemu_plugin_op op, void *ptr,
                                              uint64_t imm);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id,
                                    void (*cb)(qemu_plugin_id_t, void *),
                                    void *data);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;
__attribute__((visibility("default"))) int
qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info, int argc,
                    char **argv);
}

static uint64_t executed; // instructions so far, all threads together
static char outPath[4096];

static void translated(qemu_plugin_id_t, qemu_plugin_tb *tb)
{
	qemu_plugin_register_vcpu_tb_exec_inline(
	    tb, QEMU_PLUGIN_INLINE_ADD_U64, &executed, qemu_plugin_tb_n_insns(tb));
}

static void ended(qemu_plugin_id_t, void *)
{
	if (FILE *f = fopen(outPath, "w")) {
		fprintf(f, "%llu\n", (unsigned long long)executed);
		fclose(f);
	}
}

int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *, int argc,
                        char **argv)
{
	for (int i = 0; i < argc; i++)
		if (!strncmp(argv[i], "out=", 4))
			snprintf(outPath, sizeof outPath, "%s", argv[i] + 4);
	if (!*outPath) {
		fprintf(stderr, "insncount: give out=FILE\n");
		return -1;
	}
	qemu_plugin_register_vcpu_tb_trans_cb(id, translated);
	qemu_plugin_register_atexit_cb(id, ended, nullptr);
	return 0;
}
